#include "Fulcra/Core/ContentKind.h"

#include <iterator>

namespace {

const uint64_t kMiB = 1ull << 20;

// By EContentKind. The demo content's largest file is a 1 MiB font page.
// clang-format off
const SContentBound kBounds[] = {
    {"scripts", 16 * kMiB},
    {"documents", 32 * kMiB},  // one resource list may take the whole 16 MiB a load reads
    {"pictures", 128 * kMiB},
    {"sounds", 128 * kMiB},
    {"buffers", 16 * kMiB},
    {"models", 64 * kMiB},
    {"fonts", 16 * kMiB},
    {"effects", 16 * kMiB},
    {"file tables", 64 * kMiB},
};
// clang-format on
static_assert(std::size(kBounds) == static_cast<size_t>(EContentKind::Count));

}  // namespace

const SContentBound& GetContentBound(EContentKind kind) { return kBounds[static_cast<int>(kind)]; }
