#pragma once

namespace Pannato {

struct SProfile;
struct SSaveData;

// The profile the context's player plays; null without a context, a player or a profile.
SProfile* PlayedProfile();
// The save module's record; null without a data saver or one of another size.
SSaveData* SaveRecord();
// The record to the save file through the context's writer, when there is one.
void WriteSave();

}  // namespace Pannato
