#!/bin/sh
# Builds the runtime that the i686 tree links for the Pentium (i586): the C
# runtime's start and libraries (crt2.o, crt2u.o, libmingw32, libmingwex,
# libmsvcrt), libgcc with its unwinder (libgcc.a, libgcc_eh.a, crtbegin.o,
# crtend.o) and libstdc++ (with libsupc++). The cross toolchain's own copies
# are built for the Pentium Pro: their CMOVcc and FCOMI would end every
# program at its start on a Pentium MMX, an AMD K6 or a VIA C3, where Windows
# XP SP3 runs too. The sources are Debian's of the installed toolchain (the
# gcc-12-source package; the mingw-w64 source package, fetched with apt), the
# compiler is the installed one, for -march=i586.
#
# Built once a machine: the result is kept in a folder named after the
# toolchain's versions and this script, under SUITE_RUNTIME_CACHE (default
# ~/.cache/tolvane). Prints that folder, whose files `gcc -B FOLDER/` finds
# before the toolchain's. Several builds at once wait for one another.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${SUITE_JOBS:-$(nproc)}
cache=${SUITE_RUNTIME_CACHE:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/tolvane}
triple=i686-w64-mingw32
flags="-O2 -march=i586 -mtune=generic"
say() { echo "i586 runtime: $*" >&2; }

version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true; }
gcc_version=$(version gcc-mingw-w64-i686-win32)
crt_version=$(dpkg-query -W -f='${source:Version}' mingw-w64-i686-dev 2>/dev/null || true)
[ -n "$gcc_version" ] && [ -n "$crt_version" ] || { say "the i686 cross toolchain is not installed"; exit 1; }
key=$(printf '%s\n' "$gcc_version" "$crt_version" "$flags" | cat - "$0" | sha256sum | cut -c1-16)
out=$cache/i586-runtime-$key
if [ -f "$out/stamp" ]; then echo "$out"; exit 0; fi

mkdir -p "$cache"
exec 9>"$cache/i586-runtime.lock"
flock 9
if [ -f "$out/stamp" ]; then echo "$out"; exit 0; fi
work=$cache/i586-runtime-work-$$
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
rm -rf "$work" "$out" "$out.new"
mkdir -p "$work"
cd "$work"
start=$(date +%s)

# The sources. GCC's upstream version is the one the cross compiler was made of.
upstream=${gcc_version%%-*}
tarball=$(ls /usr/src/gcc-12/gcc-"$upstream"*.tar.* 2>/dev/null | head -n 1)
[ -n "$tarball" ] || { say "no GCC $upstream source in /usr/src/gcc-12 (the gcc-12-source package)"; exit 1; }
say "building for -march=i586 from $(basename "$tarball") and mingw-w64 $crt_version (log: $out.log)"
tar -xf "$tarball" --exclude='gcc-*/gcc/testsuite' --exclude='gcc-*/libgo' --exclude='gcc-*/libphobos' \
  --exclude='gcc-*/gcc/ada' --exclude='gcc-*/libgfortran' --exclude='gcc-*/libsanitizer'
gcc_src=$work/$(ls -d gcc-*/ | head -n 1)
# apt-get source through lists of our own, so the machine's sources stay as they are.
mkdir -p apt/lists/partial apt/parts
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "apt/parts/$(basename "$f")"
done
[ -f /etc/apt/sources.list ] && sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > apt/parts/sources.list
apt="-q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$work/apt/parts -o Dir::State::Lists=$work/apt/lists
  -o APT::Sandbox::User=root"
apt-get $apt update >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; exit 1; }
apt-get $apt source "mingw-w64=$crt_version" >>"$work/apt.log" 2>&1 </dev/null ||
  { cat "$work/apt.log" >&2; exit 1; }
crt_src=$work/$(ls -d mingw-w64-*/ | head -n 1)mingw-w64-crt

# The three parts build side by side; each writes a log of its own.
crt() {
  mkdir -p crt/lib32 && cd crt
  "$crt_src/configure" --host=$triple --disable-lib64 --enable-lib32 \
    CC=$triple-gcc-win32 CFLAGS="$flags"
  make -j"$jobs" lib32/crt2.o lib32/crt2u.o lib32/libmingw32.a lib32/libmingwex.a lib32/libmsvcrt.a
}
libstdcxx() {
  mkdir -p libstdc++ && cd libstdc++
  # As the toolchain's own is configured, but static only and without the
  # RDRAND and RDSEED paths of std::random_device (it reads rand_s instead).
  "$gcc_src/libstdc++-v3/configure" --host=$triple --build=x86_64-linux-gnu --target=$triple \
    --disable-shared --enable-static --disable-multilib --enable-fully-dynamic-string \
    --enable-libstdcxx-time=yes --enable-libstdcxx-filesystem-ts=yes --disable-libstdcxx-pch --disable-nls \
    CC=$triple-gcc-win32 "CXX=$triple-g++-win32 -nostdinc++" CFLAGS="$flags" CXXFLAGS="$flags" \
    ac_cv_x86_rdrand=no ac_cv_x86_rdseed=no
  make -j"$jobs"
}
libgcc() {
  # libgcc reads the target's configuration headers from a configured
  # compiler's build folder: configure one and make only those headers.
  mkdir -p gcc-build/gcc gcc-build/gcc/include gcc-build/build-x86_64-linux-gnu/libiberty \
    gcc-build/$triple/libgcc
  (cd gcc-build/build-x86_64-linux-gnu/libiberty && "$gcc_src/libiberty/configure" --build=x86_64-linux-gnu \
    --host=x86_64-linux-gnu --target=$triple && make -j"$jobs")
  (cd gcc-build/gcc && "$gcc_src/gcc/configure" --build=x86_64-linux-gnu --host=x86_64-linux-gnu --target=$triple \
    --prefix=/usr --disable-multilib --enable-threads=win32 --with-dwarf2 --disable-sjlj-exceptions \
    --enable-languages=c,c++ --with-as=/usr/bin/$triple-as --with-ld=/usr/bin/$triple-ld \
    --enable-version-specific-runtime-libs --enable-shared --enable-static &&
    make -j"$jobs" tconfig.h tm.h options.h insn-constants.h insn-modes.h &&
    # What libgcc takes from the compiler's build; the toolchain's libgcc uses the C library.
    printf '%s\n' "GCC_CFLAGS = -DIN_GCC -DCROSS_DIRECTORY_STRUCTURE -W -Wall -Wno-narrowing -Wwrite-strings \
-Wcast-qual -Wstrict-prototypes -Wmissing-prototypes -Wold-style-definition -isystem ./include" \
      "INHIBIT_LIBC_CFLAGS =" "TARGET_SYSTEM_ROOT =" "NO_PIE_CFLAGS =" > libgcc.mvars)
  cd gcc-build/$triple/libgcc
  "$gcc_src/libgcc/configure" --build=x86_64-linux-gnu --host=$triple --target=$triple --prefix=/usr \
    --enable-shared --enable-version-specific-runtime-libs CC=$triple-gcc-win32 CFLAGS="$flags"
  make -j"$jobs" libgcc.a libgcc_eh.a crtbegin.o crtend.o
}
pids=""
for part in crt libstdcxx libgcc; do
  (cd "$work" && $part) >"$work/$part.log" 2>&1 &
  pids="$pids $!:$part"
done
failed=""
for p in $pids; do
  wait "${p%%:*}" || failed="$failed ${p#*:}"
done
if [ -n "$failed" ]; then
  for part in $failed; do say "$part failed:"; tail -n 30 "$work/$part.log" >&2; done
  exit 1
fi

mkdir -p "$out.new"
cp crt/lib32/crt2.o crt/lib32/crt2u.o crt/lib32/libmingw32.a crt/lib32/libmingwex.a crt/lib32/libmsvcrt.a \
  libstdc++/src/.libs/libstdc++.a libstdc++/libsupc++/.libs/libsupc++.a \
  gcc-build/$triple/libgcc/libgcc.a gcc-build/$triple/libgcc/libgcc_eh.a \
  gcc-build/$triple/libgcc/crtbegin.o gcc-build/$triple/libgcc/crtend.o "$out.new/"
cat crt.log libstdcxx.log libgcc.log > "$out.log"
printf 'gcc-mingw-w64-i686-win32 %s\nmingw-w64 %s\nflags %s\nbuilt in %s s\n' \
  "$gcc_version" "$crt_version" "$flags" "$(($(date +%s) - start))" > "$out.new/stamp"
mv "$out.new" "$out"
say "built in $(($(date +%s) - start)) s: $out"
echo "$out"
