#!/usr/bin/env bash
# Installs everything into a temporary DESTDIR, as a package build does, and
# checks what a desktop and a learner find there: the file list, the desktop
# entry and metainfo (by their validators), the icon sizes, the manual page,
# the command line, and the directory the installed program starts in.
#
#   install_test.sh BUILD-DIR PROJECT-VERSION MODULE-DIR
set -euo pipefail
build=$1
version=$2
moduledir=$3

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
  "usr/$moduledir/vocarama-sound.so"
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
# Files the editions share are installed once: the other copies are relative
# links to it, within the demo directory, and read as the file.
demo_root=$root/share/vocarama/demo
editions=0
for edition_dir in "$build"/demo/*/; do
  edition=$(basename "$edition_dir")
  editions=$((editions + 1))
  installed=$demo_root/$edition
  [[ -f $installed/SceneTi ]] || fail "demo edition $edition: no SceneTi installed"
  have=$(cd "$installed" 2>/dev/null && find . \( -type f -o -type l \) | LC_ALL=C sort || true)
  made=$(cd "$edition_dir" && find . -type f | LC_ALL=C sort)
  [[ "$have" == "$made" ]] || fail "demo edition $edition: the installed files differ from the generated ones"
  while read -r file; do
    cmp -s "$edition_dir/$file" "$installed/$file" || fail "demo edition $edition: $file differs from the generated one"
  done <<<"$made"
done
((editions >= 1)) || fail "no demo edition generated in $build/demo"
[[ ! -e $demo_root/.stamp ]] || fail "the generator's .stamp was installed"
same=$(cd "$demo_root" && find . -type f -print0 | xargs -0 sha256sum | LC_ALL=C sort | uniq -w64 -D | head -4)
[[ -z "$same" ]] || fail "identical demo files installed more than once: $same"
real_demo_root=$(cd "$demo_root" && pwd -P)
while read -r link; do
  [[ -z "$link" ]] && continue
  target=$(readlink "$link")
  resolved=$(readlink -f "$link" || true)
  [[ "$target" != /* ]] || fail "$link: an absolute link ($target)"
  [[ -f "$resolved" && "$resolved" == "$real_demo_root"/* ]] || fail "$link: does not lead to a demo file ($target)"
done < <(find "$demo_root" -type l)

# What desktops and software centres read. The entry passes a directory
# (from a file manager) on to the program, and names the window class the
# program's windows carry, so that docks group them with it.
entry=$root/share/applications/$id.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
if [[ -f $root/share/applications/org.vocarama.Studio.desktop ]]; then
  desktop-file-validate "$root/share/applications/org.vocarama.Studio.desktop" || fail "desktop-file-validate (studio)"
  grep -q '^Categories=Education;' "$root/share/applications/org.vocarama.Studio.desktop" || fail "the studio's entry is not in Education"
fi
grep -qx 'Exec=vocarama %f' "$entry" || fail "the desktop entry does not start vocarama with %f: $(grep '^Exec=' "$entry")"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ "$wm_class" == Vocarama ]] || fail "the desktop entry's StartupWMClass is \"$wm_class\", not Vocarama"

# The licences, as a distribution reads them.
metainfo=$root/share/metainfo/$id.metainfo.xml
grep -q '<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>' "$metainfo" ||
  fail "the metainfo's project licence"
grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" || fail "the metainfo's metadata licence"
for package in vocarama vocarama-demo; do
  copyright=$root/share/doc/$package/copyright
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
    fail "$package: the copyright file is not machine-readable"
  grep -q 'SPDX-License-Identifier: ' "$copyright" || fail "$package: no SPDX identifier in the copyright file"
  ! grep -qi 'not-yet-stated\|not yet chosen' "$copyright" || fail "$package: a licence not yet stated"
done
grep -q '^License: GPL-3.0-or-later$' "$root/share/doc/vocarama/copyright" || fail "vocarama: not under GPL-3.0-or-later"
grep -q '^License: CC-BY-SA-4.0$' "$root/share/doc/vocarama-demo/copyright" || fail "vocarama-demo: not under CC-BY-SA-4.0"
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
grep -q "vocarama \[--topic N\] \[DIRECTORY\]" <<<"$page" || fail "the manual page has no synopsis"
MANWIDTH=80 man -l "$root/share/man/man1/vocarama.1.gz" 2>&1 | grep -q "^NAME" || fail "man -l cannot show the page"

# The command line is checked before the display is asked for: the usage,
# and a wrong command line (exit code 2), need no display.
program=$root/bin/vocarama
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
[[ "$("${nodisplay[@]}" "$program" --version)" == "vocarama $version" ]] || fail "--version"
"${nodisplay[@]}" "$program" --help | grep -q "Usage: vocarama \[options\] \[DIRECTORY\]" || fail "--help"
while IFS='|' read -r args message; do
  status=0
  # shellcheck disable=SC2086
  err=$("${nodisplay[@]}" "$program" $args 2>&1 >/dev/null) || status=$?
  [[ $status -eq 2 ]] || fail "without a display, vocarama $args: exit code $status, expected 2 ($err)"
  grep -qF -- "$message" <<<"$err" || fail "without a display, vocarama $args: the message was: $err"
done <<EOF
a b|one installation directory at most, found 2
--frobnicate|Unknown option 'frobnicate'
-platform xcb a b|one installation directory at most, found 2
$dest/nowhere|"$dest/nowhere": no such directory
--topic 21|--topic: expected the number of a topic button, 1 to 20; found "21"
--topic 2 $dest/nowhere|"$dest/nowhere": no such directory
EOF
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

# On a display, with the platform the program picks itself (X11): what the
# desktop sees of its windows, and the start where there is no installation.
display=${VOCARAMA_E2E_DISPLAY:-}
onX=(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" XDG_DATA_HOME="$dest/none" XDG_DATA_DIRS="$dest/none")
# PID TITLE: the shown windows of the process whose title matches TITLE (a
# regular expression), one id a line.
shownWindows() {
  local w
  for w in $(DISPLAY=$display xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    [[ "$(DISPLAY=$display xdotool getwindowname "$w" 2>/dev/null)" =~ $2 ]] && echo "$w"
  done
  return 0
}
# PID TITLE: waits for such a window; prints its id.
windowOf() {
  local i w
  for i in $(seq 1 150); do
    w=$(shownWindows "$1" "$2" | head -1 || true)
    [[ -n "$w" ]] && { echo "$w"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# PID TITLE: waits until the process shows no such window.
gone() {
  local i
  for i in $(seq 1 100); do
    [[ -z "$(shownWindows "$1" "$2")" ]] && return 0
    sleep 0.1
  done
  return 1
}
keys() { # WINDOW KEY...
  local w=$1
  shift
  DISPLAY=$display xdotool windowfocus --sync "$w" key --clearmodifiers "$@" 2>/dev/null || true
  sleep 0.3
}
typeIn() { # WINDOW TEXT
  DISPLAY=$display xdotool windowfocus --sync "$1" key --clearmodifiers ctrl+a 2>/dev/null || true
  DISPLAY=$display xdotool type --delay 5 "$2" 2>/dev/null || true
  # The dialog looks the folders up on a thread of its own: let it settle.
  sleep 1.5
}
if [[ -z "$display" ]]; then
  fail "no X server for the window checks (bin/test starts one; VOCARAMA_E2E_DISPLAY)"
else
  # The class the desktop entry names, and the icon in every window (found
  # beside the installed program here, as no icon theme is searched).
  "${onX[@]}" "$program" "$demo/Span" >/dev/null 2>&1 &
  pid=$!
  pids+=("$pid")
  if w=$(windowOf "$pid" '.'); then
    props=$(DISPLAY=$display xprop -id "$w" WM_CLASS _NET_WM_ICON 2>&1 || true)
    grep -q "^WM_CLASS(STRING) = \"vocarama\", \"$wm_class\"$" <<<"$props" ||
      fail "the window's class is not the desktop entry's ($wm_class): $(head -2 <<<"$props")"
    grep -q '^_NET_WM_ICON(CARDINAL) = ' <<<"$props" || fail "the window carries no icon: $(head -2 <<<"$props")"
  else
    fail "the installed program showed no window"
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  # The program alone, without the demo: started outside any installation, it
  # says so, and the learner quits (exit code 2) or chooses an installation
  # directory with the folder dialog (cancelled, the message comes again).
  alone=$dest/alone
  DESTDIR=$alone cmake --install "$build" --prefix /usr --component program >/dev/null 2>&1 ||
    fail "cmake --install --component program"
  (cd "$dest/empty" && exec "${onX[@]}" "$alone/usr/bin/vocarama") >/dev/null 2>"$dest/alone.err" &
  pid=$!
  pids+=("$pid")
  if w=$(windowOf "$pid" '^Vocarama$'); then
    keys "$w" Escape
    status=0
    for i in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    wait "$pid" || status=$?
    [[ $status -eq 2 ]] || fail "no installation, Quit: exit code $status, expected 2"
    grep -q "finds no installation to run in: \"$dest/empty\" holds no SceneTi file" "$dest/alone.err" ||
      fail "no installation, Quit: the message was: $(cat "$dest/alone.err")"
  else
    fail "no installation: no message"
  fi

  (cd "$dest/empty" && exec "${onX[@]}" "$alone/usr/bin/vocarama") >/dev/null 2>&1 &
  pid=$!
  pids+=("$pid")
  chosen=""
  if w=$(windowOf "$pid" '^Vocarama$'); then
    keys "$w" Return
    gone "$pid" '^Vocarama$' || fail "no installation: the message stayed"
    if d=$(windowOf "$pid" '^Choose a Vocarama Installation$'); then
      keys "$d" Escape
      gone "$pid" '^Choose a Vocarama Installation$' || fail "no installation: the folder dialog stayed"
      if w=$(windowOf "$pid" '^Vocarama$'); then
        keys "$w" Return
        gone "$pid" '^Vocarama$' || fail "no installation: the message stayed"
        if d=$(windowOf "$pid" '^Choose a Vocarama Installation$'); then
          typeIn "$d" "$demo/Span"
          # The button, by its mnemonic: Return would go to the completion list.
          keys "$d" alt+c
          for i in $(seq 1 100); do
            chosen=$(readlink "/proc/$pid/cwd" 2>/dev/null || true)
            [[ "$chosen" == "$demo/Span" ]] && break
            sleep 0.1
          done
        else
          fail "no installation: the folder dialog did not come again"
        fi
      else
        fail "no installation: a cancelled folder dialog did not bring the message back"
      fi
    else
      fail "no installation: Choose opened no folder dialog"
    fi
  else
    fail "no installation: no message"
  fi
  [[ "$chosen" == "$demo/Span" ]] || fail "no installation: after choosing $demo/Span it runs in \"$chosen\""
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
fi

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
