#pragma once
// Functions built for the baseline instruction set and for AVX2, the copy chosen at load time:
// wider vectors do more per instruction. Without fused multiply-add (the build contracts
// nothing) every lane computes exactly what the baseline copy computes, so both give the same
// bits. Sanitizer builds keep one copy.
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define HEXLORIN_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define HEXLORIN_CLONES
#endif
