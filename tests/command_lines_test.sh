#!/usr/bin/env bash
# Every program's command line as a table of cases: the arguments, the exit code wanted and a text
# its stdout or stderr must hold. Each case runs in a folder of its own holding only `mine`, a link
# to the content given by a relative path; nothing may be left there after, and a case that
# succeeds writes nothing to stderr, which carries only warnings and errors.
#   tests/command_lines_test.sh GAME LEVELSOLVER MONKEY SOUNDMAKER MENUSCENES ICONMAKER SOURCE_DIR
set -uo pipefail
game=$1 levelsolver=$2 monkey=$3 soundmaker=$4 menuscenes=$5 iconmaker=$6 source=$7
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
count=0

# WANTED_EXIT STREAM TEXT PROGRAM [ARGUMENTS…]; an empty TEXT asks only for the exit code.
check() {
  local wanted=$1 stream=$2 text=$3
  shift 3
  count=$((count + 1))
  local run=$work/run-$count
  mkdir -p "$run"
  ln -s "$source/content" "$run/mine"
  (cd "$run" && exec "$@" >"$work/out" 2>"$work/err" </dev/null)
  local got=$? problems=()
  [ "$got" -eq "$wanted" ] || problems+=("exit $got, not $wanted")
  [ -z "$text" ] || grep -qF -- "$text" "$work/$stream" || problems+=("no '$text' in $stream")
  [ "$(ls -A "$run")" = mine ] || problems+=("left $(ls -A "$run" | tr '\n' ' ')")
  if [ "$got" -eq 0 ] && [ -s "$work/err" ]; then problems+=("wrote to stderr"); fi
  if [ ${#problems[@]} -gt 0 ]; then
    failures=$((failures + 1))
    echo "FAIL: $(basename "$1") ${*:2}: ${problems[*]}"
    sed 's/^/  out: /' "$work/out" | head -5
    sed 's/^/  err: /' "$work/err" | head -5
  fi
}

data=(--data-dir "$work/data")
# The game: --opt=value, relative content folders, numbers checked, --help alone on stdout.
check 0 out "Usage: pelloran [options]" "$game" --help
check 0 out "content: mine" "$game" --content mine --version
check 0 out "" "$game" --headless --frames=3 "${data[@]}"
# The main menu asks for no configuration when no address is set, and says so only in the log.
check 0 out "" "$game" --headless --scene MainMenu --frames 30 "${data[@]}"
check 0 out "" "$game" --headless --scene=LEVEL2 --frames 30 --content mine "${data[@]}"
check 0 out "" "$game" --headless --scene LEVEL2 --frames 30 --content=./mine/ "--data-dir=$work/data"
check 2 err "--frames: 'x' is not a whole number" "$game" --frames x
check 2 err "--frames: '0' is not a whole number" "$game" --frames=0
check 2 err "--frames needs N" "$game" --frames
check 2 err "--headless takes no value" "$game" --headless=yes
check 2 err "--scene: it may not be empty" "$game" --scene=
check 2 err "unknown option '--bogus'" "$game" --bogus
check 2 err "unexpected argument 'LEVEL2'" "$game" LEVEL2
check 1 err "Nowhere" "$game" --headless --scene Nowhere "${data[@]}"
check 1 err "not a regular file" "$game" --import-level "$work" "${data[@]}"

# The level solver: a relative content folder, numbers checked, the level required.
check 0 out "Usage: levelsolver LEVEL [options]" "$levelsolver" --help
check 0 out "LEVEL2: stands still" "$levelsolver" 2 --still --quiet --content mine
check 2 err "--beam: 'x' is not a whole number" "$levelsolver" --beam x 2
check 2 err "--step: 'fast' is not a number" "$levelsolver" 2 --step=fast
check 2 err "--step: 'nan' is not a number" "$levelsolver" 2 --step nan
check 2 err "LEVEL: '2x' is not a whole number" "$levelsolver" 2x
check 2 err "missing LEVEL" "$levelsolver" --still
check 2 err "no such level" "$levelsolver" 99 --still
# A level being built, read from a file: the workshop proves its level so.
built=$work/built.json
echo '{"level":2,"world":"N","target":1,"balls":3,"pieces":[{"kind":"block_wood","position":[9,-3.5]}],"bottles":[{"kind":"bottle_green","position":[9,-2.36]}]}' >"$built"
check 0 out "LEVEL2: stands still" "$levelsolver" 2 --level-file "$built" --still --quiet --content mine
check 2 err "built.json.missing" "$levelsolver" 2 --level-file "$built.missing" --still --quiet

# The monkey: the seed and the time are checked whole.
check 0 out "Usage: monkey [options]" "$monkey" --help
check 2 err "--seed: '12x' is not a whole number" "$monkey" --seed 12x
check 2 err "--seed: '-1' is not a whole number" "$monkey" --seed=-1
check 2 err "--frames: '0' is not a whole number" "$monkey" --frames 0
check 2 err "--seconds: 'inf' is not a number" "$monkey" --seconds inf

# The content makers: --help writes nothing, a missing or extra folder is a usage error.
check 0 out "Usage: soundmaker OUTDIR" "$soundmaker" --help
check 2 err "missing OUTDIR" "$soundmaker"
check 0 out "Usage: menuscenes SCENES_DIR" "$menuscenes" --help
check 2 err "unexpected argument 'b'" "$menuscenes" a b
check 0 out "Usage: iconmaker SVG OUTDIR SIZE..." "$iconmaker" --help
check 2 err "SIZE: '8' is not a whole number from 16 to 1024" "$iconmaker" mine/art/icon.svg . 8
check 2 err "missing SIZE" "$iconmaker" mine/art/icon.svg .

echo "$((count - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
