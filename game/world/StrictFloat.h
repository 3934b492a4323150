// Included as the very first line of every island-generator source: keeps the compiler from
// fusing a multiply and an add into one instruction (it rounds once where the source rounds
// twice), which targets with such an instruction would otherwise do, changing the island.
// It must come before any other include so that every function of the file, the library's
// inline ones too, is built under the same rule (mixed rules stop the compiler inlining).
#pragma once

#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif
