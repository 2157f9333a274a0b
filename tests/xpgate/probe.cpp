// A program that Windows XP cannot run: its loader refuses it, since it
// imports GetTickCount64, which came with the next Windows; and on a Pentium,
// where XP runs too, its CMOVcc would end it. The XP gate must name both.
#include <windows.h>

#include <cstdio>

extern "C" __declspec(dllimport) ULONGLONG WINAPI GetTickCount64(void);

int main(int argc, char**) {
  int larger = 0;
  // What a compiler for the Pentium Pro and later makes of (argc > 1 ? argc : 0).
  asm("cmpl $1, %1\n\tcmovg %1, %0" : "+r"(larger) : "r"(argc) : "cc");
  std::printf("%llu %d\n", static_cast<unsigned long long>(GetTickCount64()), larger);
  return 0;
}
