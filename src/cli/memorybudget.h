// How much memory the items of a run may take together: each item's peak is
// estimated from its inputs before it starts, and --jobs items run at once
// only while the sum of their estimates stays within a budget, a share of
// the memory the machine has available (see runBatch).
#pragma once

#include <QStringList>

#include <cstdint>

namespace lumvo::cli {

// An item's peak memory: for each picture its decoded size (width × height
// × 4 bytes, from its header alone) times the copies converting and scaling
// it hold at once, for each firmware its file size times the copies that
// unpacking, searching and rebuilding hold, and a fixed part. Only regular
// files are looked into (a FIFO or a device counts as nothing and is never
// waited on); a picture whose header tells no size counts as its file size.
// Such items fail early.
std::uint64_t itemMemoryEstimate(const QStringList& firmwares, const QStringList& pictures = {});

// Half of the memory available now (MemAvailable on Linux), so that the
// rest of the machine and the tools the items start keep room; a fixed
// 2 GiB where that cannot be read.
std::uint64_t defaultMemoryBudget();

}  // namespace lumvo::cli
