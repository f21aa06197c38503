# Sourced by the instruction scripts: split_counts FILE prints the
# instructions a callgrind profile collected, "all driver own": all of them,
# those under a GL call (the driver's: the inclusive cost of every timed
# wrapper of GlDriverTime) and the rest, the game's own.
split_counts() {
  annotated=$(mktemp)
  callgrind_annotate --inclusive=yes --threshold=100 --auto=no "$1" >"$annotated"
  total=$(sed -n 's/^ *\([0-9,]*\) .*PROGRAM TOTALS.*/\1/p' "$annotated" | tr -d ,)
  # A function may be listed more than once (under each file name its debug
  # information gives): each wrapper counts once.
  driver=$(grep 'GlDriverWrappers.cpp:__wrap_gl' "$annotated" |
    sed 's/^ *\([0-9,]*\) .*:\(__wrap_gl[A-Za-z0-9]*\).*/\2 \1/' | tr -d , |
    awk '{ if ($2 > n[$1]) n[$1] = $2 } END { for (f in n) t += n[f]; printf "%.0f\n", t }')
  rm -f "$annotated"
  echo "${total:-0} ${driver:-0}" | awk '{ printf "%.0f %.0f %.0f\n", $1, $2, $1 - $2 }'
}
