#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a Windows screen reader reads of the program from the portable zip: its UI Automation
# tree, read by uia_tree.exe at the start, after the example, after an input changes and after a
# fault, while xdotool clicks and types at the controls' places as a user does. Runs under a
# wine whose UI Automation answers another process (wine 10), on a private Xvfb, in a fresh
# wine prefix. Checks wine cannot answer are reported as not made, never as passed. A check
# that fails is reported and the run goes on, so that one wrong name does not hide the rest.
#   accessibility_test.sh <zip> <uia_tree.exe>
set -uo pipefail

zip=$(realpath "$1")
client=$(realpath "$2")
here=$(dirname "$0")
# shellcheck source=scripts/lib/private-display.sh
source "$here/../../../scripts/lib/private-display.sh"
# shellcheck source=scripts/lib/wine-prefix.sh
source "$here/../../../scripts/lib/wine-prefix.sh"
# shellcheck source=scripts/lib/window.sh
source "$here/../../../scripts/lib/window.sh"

work=$(mktemp -d)
program=
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    end_wine_prefix
    end_private_display
    rm -rf "$work"
}
trap cleanup EXIT

WINDOW_TITLE="Tervanel V1.2 - Cálculo de la frecuencia natural."
EXAMPLE_SENTENCE="La rigidez total del resorte es 34257.6 Nw/m; y la frecuencia natural es de 2.08297280969584 Hz"
EARLIER_RESULT="Resultado de los datos anteriores; pulse Calcular"
EARLIER_FRAME="Resultados de los datos anteriores; pulse Calcular"
FAULT="División por cero: la masa es 0."
MATERIAL_HINT="Material del resorte: elija uno de la lista."
COILS_HINT="Número total de espiras del resorte (un número de vueltas, sin unidad)."
WIRE_HINT="Diámetro del redondo (el alambre), en metros, o con su unidad (m, cm o mm), por ejemplo 12 mm."
MEAN_HINT="Diámetro medio de las espiras, en metros, o con su unidad (m, cm o mm), por ejemplo 100 mm."
MASS_HINT="Masa sobre el eje delantero, en kilogramos, o con su unidad (kg, g o t), por ejemplo 0,4 t."

# The window's controls as UI Automation shows them, in its order: control type, name, help
# text and full description, "-" for none. The edit boxes are named by their captions and give
# their hints as both; the material box's edit field is named and hinted as the box; the result,
# before there is one, is named by its group.
LAYOUT="Window	$WINDOW_TITLE	-	-
Image	Emblema de Tervanel	-	-
Text	Tervanel V1.2	-	-
Text	Orvalis - Quendra	-	-
Text	Número de Espiras:	-	-
Text	Diámetro del Redondo:	-	-
Text	Diámetro Medio:	-	-
Text	Masa sobre eje delantero:	-	-
Group	 Tipo de Resorte 	-	-
RadioButton	Extremos simples	-	Tipo de resorte
RadioButton	Extremos a Escuadra	-	Tipo de resorte
RadioButton	Extremos a Escuadra y Aplanados	-	Tipo de resorte
RadioButton	Extremos Simples y Aplanados	-	Tipo de resorte
ComboBox	Material del resorte	$MATERIAL_HINT	$MATERIAL_HINT
Edit	Material del resorte	$MATERIAL_HINT	-
Button	Calcular	-	-
Button	Cancelar	-	-
Edit	Número de Espiras:	$COILS_HINT	$COILS_HINT
Edit	Diámetro Medio:	$MEAN_HINT	$MEAN_HINT
Edit	Diámetro del Redondo:	$WIRE_HINT	$WIRE_HINT
Edit	Masa sobre eje delantero:	$MASS_HINT	$MASS_HINT
Group	Resultados	-	-
Text	Resultados	-	Resultado del cálculo"

passed=0
failed=0
not_made=0
ok() {
    passed=$((passed + 1))
    echo "ok: $*"
}
fail() {
    failed=$((failed + 1))
    echo "FAIL: $*"
}
not_made() {
    not_made=$((not_made + 1))
    echo "not made: $*"
}

# --- reading the tree ---------------------------------------------------------------------------

tree=$work/tree.txt
read_tree() {
    wine64 "$client" >"$tree" 2>"$work/client.log" || {
        cat "$work/client.log" >&2
        return 1
    }
}

# The lines of the elements of a control type and name, without their indentation.
elements() {
    sed 's/^ *//' "$tree" | awk -F'\t' -v type="$1" -v name="$2" '$1 == type && $2 == name'
}

# A field (help, description, culture, value, patterns, place) of an element's line.
field() {
    tr '\t' '\n' <<<"$1" | sed -n "s/^$2=//p"
}

# Waits up to a minute for a condition on the tree, read afresh each time.
eventually() {
    local deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        read_tree && "$@" && return 0
        sleep 1
    done
    return 1
}

has() { [ -n "$(elements "$1" "$2")" ]; }
lacks() { [ -z "$(elements "$1" "$2")" ]; }
help_is() { [ "$(field "$(elements "$1" "$2" | head -1)" help)" = "$3" ]; }

show_tree() {
    echo "--- the tree as read $1:"
    cut -f1-3 "$tree"
    echo "---"
}

# --- driving ------------------------------------------------------------------------------------

# Clicks the middle of an element, at the place UI Automation gives for it.
click() {
    local place x y w h
    place=$(field "$(elements "$1" "$2" | head -1)" place)
    IFS=, read -r x y w h <<<"$place"
    if [ -z "${h:-}" ]; then
        fail "no place to click for $1 \"$2\""
        return 1
    fi
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
}

# Replaces the text of an edit box, as a user does: click in it, select all, type.
type_into() {
    click Edit "$1" || return 1
    xdotool key --delay 50 ctrl+a
    xdotool type --delay 50 "$2"
}

# --- the checks ---------------------------------------------------------------------------------

# The number of elements in the tree of the window (the first line with its title) and below it.
window_elements() {
    awk -v title="$WINDOW_TITLE" '
        /^[^ ]/ { inside = 0 }
        index($0, "Window\t" title "\t") == 1 && !seen { inside = seen = 1 }
        inside { count++ }
        END { print count + 0 }' "$tree"
}

# Each control of the layout by its type and name, with its help text, and its full description
# where wine answers for it; "-" in the table stands for none.
check_layout() {
    local type name help description line count rows found described=0 wrong
    rows=$(wc -l <<<"$LAYOUT")
    count=$(window_elements)
    if [ "$count" -eq "$rows" ]; then
        ok "the window holds $rows elements"
    else
        fail "the window holds $count elements, not $rows"
    fi
    while IFS=$'\t' read -r type name help description; do
        line=$(elements "$type" "$name" | head -1)
        if [ -z "$line" ]; then
            fail "no $type named \"$name\""
            continue
        fi
        [ "$help" != - ] || help=
        [ "$description" != - ] || description=
        wrong=
        found=$(field "$line" help)
        [ "$found" = "$help" ] || wrong+=" the help text \"$found\", not \"$help\";"
        found=$(field "$line" description)
        if [ "$found" != "?" ]; then
            described=1
            [ "$found" = "$description" ] ||
                wrong+=" the full description \"$found\", not \"$description\";"
        fi
        if [ -z "$wrong" ]; then
            ok "$type \"$name\"${help:+, help text \"$help\"}${description:+, description \"$description\"}"
        else
            fail "$type \"$name\" has${wrong%;}"
        fi
    done <<<"$LAYOUT"
    [ "$described" -eq 1 ] ||
        not_made "the full descriptions: UI Automation under wine gives no FullDescription"
}

# Culture, values and patterns: checked where wine answers, else not made.
check_what_wine_may_not_answer() {
    local culture
    culture=$(field "$(elements Window "$WINDOW_TITLE" | head -1)" culture)
    case $culture in
    "?" | "") not_made "the window's language: UI Automation reports no Culture for it" ;;
    es*) ok "the window's Culture is $culture" ;;
    *) fail "the window's Culture is $culture, not Spanish" ;;
    esac

    local value
    value=$(field "$(elements Edit "Número de Espiras:" | head -1)" value)
    case $value in
    8) ok "the box \"Número de Espiras:\" has the value 8" ;;
    "?") not_made "the edit boxes' values: UI Automation under wine gives no Value where the box holds 8" ;;
    "") not_made "the edit boxes' values: UI Automation under wine reads the Value empty where the box holds 8" ;;
    *) fail "the box \"Número de Espiras:\" has the value \"$value\", not 8" ;;
    esac

    local patterns
    patterns=$(field "$(elements Button Calcular | head -1)" patterns)
    case ,$patterns, in
    *,Invoke,*) ok "\"Calcular\" can be invoked" ;;
    ,,) not_made "driving by patterns (Invoke, Value, SelectionItem): UI Automation under wine gives none across processes" ;;
    *) fail "\"Calcular\" offers $patterns but not Invoke" ;;
    esac
}

# --- the run ------------------------------------------------------------------------------------

start_private_display "$work" || exit 1
make_wine_prefix "$work/prefix" || exit 1
# No debugger window for a crash: the crash is to fail the test, not to wait for a click.
WINEDLLOVERRIDES+=";winedbg.exe=d"
unzip -q "$zip" -d "$work/program" || exit 1
exe=$(find "$work/program" -name tervanel.exe | head -1)
(cd "$work" && exec wine64 "$exe") >"$work/program.log" 2>&1 &
program=$!
# Found by its class, not its title, so that a wrong title is caught by the checks below.
if ! window=$(wait_for_window "$program" "$work/program.log" 120 tervanel.exe); then
    echo "FAIL: the program showed no window" >&2
    exit 1
fi
# There is no window manager to give the window the keyboard.
xdotool windowfocus --sync "$window"

echo "== at the start"
eventually has Window "$WINDOW_TITLE" || true
show_tree "at the start"
check_layout

echo "== the example typed and Calcular clicked"
click RadioButton "Extremos a Escuadra y Aplanados"
type_into "Material del resorte" "Aceros aleados"
type_into "Número de Espiras:" 8
type_into "Diámetro Medio:" 0.1
type_into "Diámetro del Redondo:" 0.012
type_into "Masa sobre eje delantero:" 400
click Button Calcular
if eventually has Text "$EXAMPLE_SENTENCE"; then
    ok "the result is read as the whole sentence \"$EXAMPLE_SENTENCE\""
    help=$(field "$(elements Text "$EXAMPLE_SENTENCE" | head -1)" help)
    if [ -z "$help" ]; then
        ok "the current result has no help text"
    else
        fail "the current result has the help text \"$help\""
    fi
else
    fail "the result is unreadable: no text element named \"$EXAMPLE_SENTENCE\""
fi
show_tree "after the example"
check_what_wine_may_not_answer

echo "== an input changed"
type_into "Masa sobre eje delantero:" 500
if ! has Text "$EXAMPLE_SENTENCE"; then
    fail "the earlier result is unreadable: no text element named with its sentence"
elif eventually help_is Text "$EXAMPLE_SENTENCE" "$EARLIER_RESULT"; then
    ok "the earlier result has the help text \"$EARLIER_RESULT\""
    description=$(field "$(elements Text "$EXAMPLE_SENTENCE" | head -1)" description)
    case $description in
    "$EARLIER_RESULT") ok "the earlier result has the full description \"$EARLIER_RESULT\"" ;;
    "?") not_made "the earlier result's FullDescription: UI Automation under wine gives no answer for it" ;;
    *) fail "the earlier result has the full description \"$description\", not \"$EARLIER_RESULT\"" ;;
    esac
else
    fail "the earlier result has the help text \"$(field "$(elements Text "$EXAMPLE_SENTENCE" | head -1)" help)\", not \"$EARLIER_RESULT\""
fi
if eventually has Group "$EARLIER_FRAME"; then
    ok "its group is named \"$EARLIER_FRAME\""
else
    fail "no group named \"$EARLIER_FRAME\""
fi

echo "== a mass of 0 and Calcular clicked"
type_into "Masa sobre eje delantero:" 0
click Button Calcular
if eventually has Text "$FAULT"; then
    ok "the message box's text \"$FAULT\""
else
    fail "no text element named \"$FAULT\""
fi
show_tree "after the fault"
if has Button Aceptar; then
    ok "the message box's button \"Aceptar\""
    click Button Aceptar
    if eventually lacks Text "$FAULT"; then
        ok "the message box closed on \"Aceptar\""
    else
        fail "the message box is still there after \"Aceptar\""
    fi
else
    fail "no button named \"Aceptar\""
fi
show_tree "after the message box closed"
windows=$(elements Window "$WINDOW_TITLE" | wc -l)
count=$(window_elements)
# The window's own elements, and, the earlier result being stale now, the words below it that
# say so.
if [ "$windows" -eq 1 ] && [ "$count" -eq "$(($(wc -l <<<"$LAYOUT") + 1))" ] &&
    has Text "$EARLIER_RESULT"; then
    ok "the tree is back to the one window and its $count elements, the stale result's words included"
else
    fail "the tree is not back to the window: $windows windows titled so, the first with $count elements"
fi
if has Text "$EXAMPLE_SENTENCE"; then
    ok "the last result is kept and read"
else
    fail "the last result is unreadable after the message box"
fi

echo "$passed checks passed, $failed failed, $not_made not made (wine cannot answer them)"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
