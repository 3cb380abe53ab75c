# The second peer of the 20 graph pages: the same pages drawn by gnuplot.
#
# For each fund of a data file exported as CSV (vtrutils export FILE -o CSV:
# the column DAY, then one column of prices per fund) it saves two 640 x 350
# PNG pictures, as the programs' snapshots are: the price chart with two
# exponential moving averages, and an indicator page of three panels (the
# day's change, the distance from the first average, the fund's change since
# the first day against the group's). bench/whole_process.sh times whole runs
# of it beside the programs.
#
# usage: gnuplot -e "csv='CSV'; folder='OUTPUT_FOLDER'; funds=N" bench/gnuplot_pages.gp
# Set-up (not part of the project's build or CI): apt-get install gnuplot-nox

first_days = 10
second_days = 25
w1 = 2.0 / (first_days + 1)
w2 = 2.0 / (second_days + 1)

set datafile separator ","
set datafile columnheaders
set terminal pngcairo size 640,350 background rgb "black"
set border lc rgb "grey"
set tics textcolor rgb "grey"
set key off

# The funds' names, from the heading (names without blanks, as here).
names = system(sprintf("head -1 '%s' | cut -d, -f2- | tr -d '\r\"' | tr ', ' ' _'", csv))

# Each fund's first close, for the changes since the first day.
array first[funds]
do for [k = 1:funds] {
  stats csv using k + 1 every ::0::0 nooutput
  first[k] = STATS_min
}
group_change(dummy) = (sum [j = 1:funds] (column(j + 1) / first[j] - 1)) * 100.0 / funds

do for [k = 1:funds] {
  c = k + 1
  set output sprintf("%s/price%02d.png", folder, k)
  set title word(names, k) textcolor rgb "white"
  plot csv using 1:c with lines lc rgb "white", \
       csv using 1:(a1 = ($0 == 0 ? column(c) : a1 + w1 * (column(c) - a1)), a1) \
           with lines lc rgb "light-grey", \
       csv using 1:(a2 = ($0 == 0 ? column(c) : a2 + w2 * (column(c) - a2)), a2) \
           with lines lc rgb "red"
  unset title

  set output sprintf("%s/indicator%02d.png", folder, k)
  set multiplot layout 3, 1
  plot csv using 1:(d = ($0 == 0 ? 0 : 100.0 * (column(c) / p - 1)), p = column(c), d) \
       with lines lc rgb "cyan"
  plot csv using 1:(a1 = ($0 == 0 ? column(c) : a1 + w1 * (column(c) - a1)), \
                    100.0 * (column(c) / a1 - 1)) with lines lc rgb "yellow"
  plot csv using 1:(100.0 * (column(c) / first[k] - 1)) with lines lc rgb "green", \
       csv using 1:(group_change(0)) with lines dt 2 lc rgb "magenta"
  unset multiplot
}
set output
