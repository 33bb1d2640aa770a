# The 22 result boxes after 12345 and Enter, for the tests that read the real
# program from outside. Sourced after tools/xdisplay.sh (for fail), not run.

# The denominations, in the order of the window's rows.
rows=(5000 1000 500 200 100 50 20 10 5 2 1)

# read_expected COMMAND...: the 22 texts the window tests expect, count and subtotal
# row by row, as COMMAND (ExpectedResults, perhaps through Wine) prints them.
read_expected() {
    read -r -a expected < <("$@" | tr -d '\r')
    [ ${#expected[@]} -eq 22 ] || fail "$* printed ${#expected[@]} texts, expected 22"
}

# check_results WHEN TEXT...: the 22 texts read from the window against the expected ones,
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
