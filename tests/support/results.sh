# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The result boxes after 12345 and Enter, for the tests that read the real
# program from outside. Sourced after xdisplay.sh (for fail), not run.

# rows: the denominations, in the order of the window's rows; expected: the
# texts, count and subtotal row by row, from results-12345.txt.
rows=()
expected=()
while read -r denomination count subtotal; do
    [[ $denomination == [0-9]* ]] || continue
    rows+=("$denomination")
    expected+=("$count" "$subtotal")
done <"$(dirname "${BASH_SOURCE[0]}")/results-12345.txt"
# The rows are the calculation's denominations, as its table in calc/Breakdown.h lists them.
denominations=$(tr '\n' ' ' <"$(dirname "${BASH_SOURCE[0]}")/../../calc/Breakdown.h" |
    sed -n 's/.*kDenominations{\([0-9, ]*\)}.*/\1/p' | tr -s ', ' ' ' | sed 's/^ //; s/ $//')
[ "${rows[*]}" = "$denominations" ] ||
    fail "results-12345.txt has rows for ${rows[*]}; the calculation's denominations are $denominations"

# check_results WHEN TEXT...: the texts read from the window against the expected ones,
# a line for each row; fails naming how many rows are wrong WHEN.
check_results() {
    local when=$1 failures=0 i count subtotal
    shift
    local read=("$@")
    for i in "${!rows[@]}"; do
        count=${read[2 * i]-}
        subtotal=${read[2 * i + 1]-}
        if [ "$count" = "${expected[2 * i]}" ] && [ "$subtotal" = "${expected[2 * i + 1]}" ]; then
            echo "ok: ${rows[i]}: count $count, subtotal $subtotal"
        else
            echo "FAIL: ${rows[i]}: count '$count', subtotal '$subtotal'; expected ${expected[2 * i]} and ${expected[2 * i + 1]}"
            failures=$((failures + 1))
        fi
    done
    [ "$failures" -eq 0 ] || fail "$failures of ${#rows[@]} rows wrong $when"
}
