// How the programs ask the C library to treat buffers of whole firmware images.
#pragma once

namespace lumvo::fileio {

// A job reads, copies and writes several buffers of 4 to 16 MiB. By default
// glibc's malloc maps each such buffer afresh and unmaps it when it is freed,
// so every copy pays one page fault per 4 KiB again (a thousand per 4 MiB,
// each costly in a virtual machine). This keeps buffers of up to 32 MiB in the
// heap, where freed memory is reused without faulting, and lets the heap keep
// up to 128 MiB of free memory before it is given back. Called first thing in
// main; a no-op where the C library is not glibc.
void keepLargeBuffersInTheHeap();

}  // namespace lumvo::fileio
