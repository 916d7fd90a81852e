// Spreads independent pieces of work over the machine's cores: the
// exact-budget search works out thousands of macroblocks at a time, each on
// its own, while a user waits for the stream.
#pragma once

#include <functional>

namespace lumvo::codec {

// How many threads inParallel uses at most: the machine's cores unless
// limited (by a program that runs several encodings side by side, or to
// compare results made with different counts).
int parallelWorkerCount();
// Limits parallelWorkerCount to `count` threads; 0 lifts the limit.
void limitParallelWorkers(int count);

// Calls work(begin, end) on contiguous parts of [0, count) from up to
// parallelWorkerCount() threads, the calling one among them, and returns
// when every part is done. The parts must not touch the same data.
void inParallel(int count, const std::function<void(int begin, int end)>& work);

}  // namespace lumvo::codec
