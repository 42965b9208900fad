#!/usr/bin/env bash
# Starts the real veldrin program on a real X desktop (Xvfb with a window
# manager) and uses it as a person would, with the keyboard: a design with a
# missing macro file (the question about it), the build (progress and compile
# result windows), the distribution list, then File > Exit. The program must
# end with exit status 0 and write nothing to standard error but what it is
# expected to say (no sanitizer report, no crash).
#
#   real_program.sh VELDRIN SOURCE_DIR WORK_DIR
set -u
veldrin=$1
source_dir=$2
work=$3

for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "real_program: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

rm -rf "$work"
mkdir -p "$work/config/Veldrin" "$work/tools" "$work/sim/Scenery" "$work/sim/Texture" "$work/design"
cp "$source_dir/tests/standins/torvex" "$work/tools/torvex"
chmod +x "$work/tools/torvex"
echo fail >"$work/tools/torvex.mode"
ini="$work/config/Veldrin/Veldrin 2.xx.ini"
cat >"$ini" <<INI
[SOFTWARE]
Veldrin%202.xx\COMPILERDirectory=$work/tools/torvex
Veldrin%202.xx\FSDirectory=$work/sim
Veldrin%202.xx\BGLDirectory=$work/sim/Scenery
Veldrin%202.xx\FSVersion=2
Veldrin%202.xx\ShowTexture=0
Veldrin%202.xx\FirstUseFlag=0
Veldrin%202.xx\AutoReloadFlag=0
INI
cp "$source_dir/examples/airfield.vdn" "$source_dir"/examples/*.api "$source_dir/examples/extra.tvx" "$work/design/"
# The design names a macro file that is not there: loading asks for it.
printf 'POLY3D 1\r\n-POSX =  10\r\n-POSY =  10\r\n-TYPE =  @gone.api\r\n-TAILLE =  1\r\n \r\n' >"$work/design/missing.vdn"

display=""
for n in $(seq 70 99); do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=:$n; break; fi
done
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
cleanup() { kill "$wm" "$xvfb" 2>/dev/null; [ -n "${app:-}" ] && kill -9 "$app" 2>/dev/null; }
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.2; done
openbox >/dev/null 2>&1 & wm=$!
sleep 1
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# Under AddressSanitizer: libxkbcommon-x11 (started by Qt's X connection)
# copies the names of X atoms with strndup from replies without a closing NUL,
# which is right but which strict_string_checks takes for an overflow.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"; fi
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime LC_ALL=C.UTF-8
mkdir -p -m 700 "$work/runtime"

fail() { command -v import >/dev/null && import -window root "$work/failure.png" 2>/dev/null; { echo "real_program: $*"; echo "--- standard error:"; cat "$work/stderr"; } >&2; exit 1; }

# Waits for a window whose title matches $1 and makes it the active one.
await() {
  local id
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1)
    if [ -n "$id" ]; then
      xdotool windowactivate --sync "$id" >/dev/null 2>&1 || xdotool windowfocus --sync "$id" >/dev/null 2>&1
      sleep 0.3
      echo "$id"
      return 0
    fi
    kill -0 "$app" 2>/dev/null || fail "the program ended while waiting for \"$1\""
    sleep 0.2
  done
  fail "no window \"$1\" appeared"
}
# Waits until no visible window matches $1.
gone() {
  for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
    sleep 0.2
  done
  fail "the window \"$1\" stayed open"
}

# File > Exit through its shortcut (No to a question about saving); the
# program must end with exit status 0 and no report of a fault.
quit_and_check() {
  xdotool key ctrl+q
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$app" 2>/dev/null; then
    xdotool key alt+n
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
  fi
  kill -0 "$app" 2>/dev/null && fail "$1: the program did not end after File > Exit"
  wait "$app"; local status=$?
  app=""
  [ "$status" -eq 0 ] || fail "$1: exit status $status"
  if grep -E 'Sanitizer|runtime error|Segmentation|Aborted|QObject::|QWidget::' "$work/stderr" >/dev/null; then
    fail "$1: the program reported faults"
  fi
}

cd "$work/design"

# Every example opens without a question and quits with exit status 0.
for example in "$source_dir"/examples/*.vdn; do
  name=$(basename "$example")
  cp "$example" "$work/design/$name"
  "$veldrin" "$work/design/$name" 2>"$work/stderr" & app=$!
  await "$name" >/dev/null
  sleep 0.5
  [ -z "$(xdotool search --onlyvisible --name '^Veldrin' 2>/dev/null)" ] || fail "$name opened with a message"
  quit_and_check "$name"
done

"$veldrin" "$work/design/missing.vdn" 2>"$work/stderr" & app=$!

# Loading asks for the missing macro file: OK goes on without it.
await "User API File Not Found" >/dev/null
xdotool key Return
gone "User API File Not Found"
await "missing.vdn" >/dev/null

# Generate, compile and copy. The design has errors (the missing macro file),
# so the window asks whether to build anyway and the generator warns: each is
# answered with Enter. The stand-in assembler fails, which shows the compile
# result window (titled "Veldrin" alone), closed with Escape.
xdotool key ctrl+g
await '^Veldrin Version [0-9.]+ Build [0-9]+$' >/dev/null   # the question: Yes
xdotool key Return
await 'Error$' >/dev/null                                    # the generator's warning: OK
xdotool key Return
await "^Veldrin$" >/dev/null
grep -q 'arg=-m' "$work/tools/torvex.calls" 2>/dev/null || fail "the assembler did not run"
xdotool key Escape
gone "^Veldrin$"

# The distribution list (View menu), closed with Escape.
await "missing.vdn" >/dev/null
xdotool key alt+v
sleep 0.5
xdotool key Down Down Return   # its third item
await "[Dd]istribution" >/dev/null
xdotool key Escape
gone "[Dd]istribution"

# File > Exit.
await "missing.vdn" >/dev/null
quit_and_check missing.vdn
echo "real_program: started, used and quit with exit status 0"
