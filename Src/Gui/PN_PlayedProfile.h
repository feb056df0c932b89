#pragma once

namespace Pannato {

struct SProfile;

// The profile the context's player plays; null without a context, a player or a profile.
SProfile* PlayedProfile();

}  // namespace Pannato
