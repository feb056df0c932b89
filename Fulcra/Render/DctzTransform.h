#pragma once

#include <cstddef>
#include <cstdint>

// The decoder's hot loops are built for AVX2 as well and take that build at run time where
// the processor has it; integer arithmetic gives the same texels either way. Only for
// functions local to their source file: compilers dispatch across files differently.
// Sanitized builds keep the one build, as the choice is made before their runtime is up.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define DCTZ_SANITIZED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DCTZ_SANITIZED
#endif
#if defined(__x86_64__) && !defined(DCTZ_SANITIZED)
#define DCTZ_HOT_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define DCTZ_HOT_LOOP
#endif

// The block transform of DCTZ textures. Coefficient n = 8v + u (u horizontal, v vertical
// frequency); pixel p = 8y + x inside an 8 x 8 block. Built once, on first use.
struct SDctzBasis {
  double basis[64][64];  // B(u, v, x, y) as [n][p]
  double neg[64];        // sum of -B over the pixels where B <= 0
  double range[64];      // neg + the sum of B over the pixels where B > 0
};

const SDctzBasis& GetDctzBasis();

// The quantiser of coefficient n: the tables are indexed 8u + v, the transpose of n.
inline int DctzQuantiserIndex(int n) { return (n % 8) * 8 + n / 8; }

// Decoded Y, Cb, Cr and alpha planes to texels B, G, R, A.
void ConvertDctzTexels(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, const uint8_t* alpha, size_t count,
                       uint8_t* out);
