#!/usr/bin/env bash
# Installs everything into a temporary DESTDIR, as a package build does, and
# checks what a desktop and a learner find there: the file list, the desktop
# entry and metainfo (by their validators), the icon sizes, the manual page,
# the command line, and the directory the installed program starts in.
#
#   install_test.sh BUILD-DIR PROJECT-VERSION LIBDIR
set -euo pipefail
build=$1
version=$2
libdir=$3

dest=$(mktemp -d /tmp/vocarama-install.XXXXXX)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$dest"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

DESTDIR=$dest cmake --install "$build" --prefix /usr >"$dest.log" 2>&1 || {
  cat "$dest.log" >&2
  rm -f "$dest.log"
  echo "FAIL: cmake --install failed" >&2
  exit 1
}
rm -f "$dest.log"
root=$dest/usr
id=org.vocarama.Vocarama

# Everything but the demo editions, exactly.
expected=(
  usr/bin/vocarama
  "usr/$libdir/vocarama/vocarama-sound.so"
  usr/share/applications/$id.desktop
  usr/share/doc/vocarama-demo/changelog.gz
  usr/share/doc/vocarama-demo/copyright
  usr/share/doc/vocarama/changelog.gz
  usr/share/doc/vocarama/copyright
)
# vocarama-studio, with the font scripts it runs.
if [[ -x $build/vocarama-studio ]]; then
  expected+=(
    usr/bin/vocarama-studio
    usr/share/applications/org.vocarama.Studio.desktop
    usr/share/doc/vocarama-studio/changelog.gz
    usr/share/doc/vocarama-studio/copyright
    usr/share/man/man1/vocarama-studio.1.gz
    usr/share/vocarama-studio/make_cyrillic_font.py
    usr/share/vocarama-studio/make_script_fonts.py
  )
fi
for size in 128 16 22 24 256 32 48 64; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
expected+=(
  usr/share/icons/hicolor/scalable/apps/$id.svg
  usr/share/lintian/overrides/vocarama-demo
  usr/share/man/man1/vocarama.1.gz
  usr/share/metainfo/$id.metainfo.xml
)
actual=$(cd "$dest" && find . -type f -not -path './usr/share/vocarama/demo/*' | sed 's|^\./||' | LC_ALL=C sort)
want=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
if [[ "$actual" != "$want" ]]; then
  fail "installed files differ from the expected list:"
  diff <(echo "$want") <(echo "$actual") >&2 || true
fi
[[ -x $root/bin/vocarama ]] || fail "usr/bin/vocarama is not executable"

# Every edition the generator wrote, whole, and nothing of the generator's own.
editions=0
for edition_dir in "$build"/demo/*/; do
  edition=$(basename "$edition_dir")
  editions=$((editions + 1))
  installed=$root/share/vocarama/demo/$edition
  [[ -f $installed/SceneTi ]] || fail "demo edition $edition: no SceneTi installed"
  have=$(cd "$installed" 2>/dev/null && find . -type f | LC_ALL=C sort || true)
  made=$(cd "$edition_dir" && find . -type f | LC_ALL=C sort)
  [[ "$have" == "$made" ]] || fail "demo edition $edition: the installed files differ from the generated ones"
done
((editions >= 1)) || fail "no demo edition generated in $build/demo"
[[ ! -e $root/share/vocarama/demo/.stamp ]] || fail "the generator's .stamp was installed"

# What desktops and software centres read.
desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
if [[ -f $root/share/applications/org.vocarama.Studio.desktop ]]; then
  desktop-file-validate "$root/share/applications/org.vocarama.Studio.desktop" || fail "desktop-file-validate (studio)"
  grep -q '^Categories=Education;' "$root/share/applications/org.vocarama.Studio.desktop" || fail "the studio's entry is not in Education"
fi
appstreamcli validate --no-net --explain "$root/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli validate"
# The tree as a whole: the metainfo's launchable is the installed desktop entry.
appstreamcli validate-tree --no-net "$dest" >/dev/null || fail "appstreamcli validate-tree"
grep -q "<release version=\"$version\"" "$root/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo has no release $version"
for size in 16 22 24 32 48 64 128 256; do
  file "$root/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size," ||
    fail "the ${size}x${size} icon is not a PNG of that size"
done

# The manual page renders, without a warning, and says what it is for.
zcat "$root/share/man/man1/vocarama.1.gz" | groff -man -Tutf8 -ww -P-cbou >"$dest/page.txt" 2>"$dest/groff.err" ||
  fail "groff could not render the manual page"
if [[ -s $dest/groff.err ]]; then
  fail "groff warns about the manual page:"
  cat "$dest/groff.err" >&2
fi
page=$(cat "$dest/page.txt")
grep -q "vocarama \[DIRECTORY\]" <<<"$page" || fail "the manual page has no synopsis"
MANWIDTH=80 man -l "$root/share/man/man1/vocarama.1.gz" 2>&1 | grep -q "^NAME" || fail "man -l cannot show the page"

# The command line; --help and --version need no display.
program=$root/bin/vocarama
[[ "$(env -u DISPLAY "$program" --version)" == "vocarama $version" ]] || fail "--version"
env -u DISPLAY "$program" --help | grep -q "Usage: vocarama \[options\] \[DIRECTORY\]" || fail "--help"
export QT_QPA_PLATFORM=offscreen PULSE_SERVER=unix:/nonexistent/vocarama-install-test
status=0
err=$("$program" "$dest/nowhere" 2>&1 >/dev/null) || status=$?
[[ $status -eq 2 ]] || fail "a missing directory: exit code $status, expected 2"
grep -q "\"$dest/nowhere\": no such directory" <<<"$err" || fail "a missing directory: the message was: $err"

# The directory the installed program starts in (it makes that its working
# directory at once): no argument in an empty directory opens the demo
# installed beside it, found from the program's own place alone; a named
# directory is used as it is. (A start inside an installation, where it
# stays, is what every end-to-end test does.)
startsIn() { # WORKING-DIR [ARG]: prints the working directory the program settles in
  local cwd=$1
  shift
  (cd "$cwd" && XDG_DATA_HOME=$dest/none XDG_DATA_DIRS=$dest/none exec "$program" "$@") >/dev/null 2>&1 &
  local pid=$! i
  pids+=("$pid")
  for i in $(seq 1 100); do
    [[ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" != "$(cd "$cwd" && pwd -P)" ]] && break
    sleep 0.05
  done
  readlink "/proc/$pid/cwd" || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
mkdir -p "$dest/empty"
demo=$(cd "$root/share/vocarama/demo" && pwd -P)
# The installed program finds its sound module (it says on its error output
# when it cannot, and runs silent).
(cd "$demo/Span" && exec "$program") >/dev/null 2>"$dest/sound.err" &
pid=$!
pids+=("$pid")
sleep 1.5
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
if grep -q "sound module" "$dest/sound.err"; then
  fail "the installed program has no sound: $(cat "$dest/sound.err")"
fi
got=$(startsIn "$dest/empty")
[[ "$got" == "$demo/ENGLISH" ]] || fail "started in an empty directory, it runs in \"$got\", not the default demo"
got=$(startsIn "$dest/empty" "$demo/Span")
[[ "$got" == "$demo/Span" ]] || fail "started with a directory, it runs in \"$got\""

# The installed studio builds a new project with the font scripts installed
# beside it (its Russian edition needs one).
if [[ -x $root/bin/vocarama-studio ]]; then
  if "$root/bin/vocarama-studio" new --language ru "$dest/project" >/dev/null 2>"$dest/studio.err" &&
     "$root/bin/vocarama-studio" build --quiet "$dest/project/project.json" "$dest/built" 2>>"$dest/studio.err"; then
    [[ -f $dest/built/fonts/riraduri.ttf ]] || fail "the installed vocarama-studio made no Cyrillic font"
  else
    fail "the installed vocarama-studio cannot build a new project: $(cat "$dest/studio.err")"
  fi
fi

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install tree: all checks passed"
