-- Page bonuses: a page whose share of hit melody frames beats `value` percent gets the bonus.
-- The awesome bonus replaces the great one on the `value`-th great page in a row.
-- pointsRatio and totalBonusScore only count in the later code state, which shares the total
-- out over the pages of a chart.
bonusScore   = { totalBonusScore = 550000 }
niceBonus    = { value = 45, pointsRatio = 0 }
goodBonus    = { value = 70, pointsRatio = 0 }
greatBonus   = { value = 95, pointsRatio = 0 }
awesomeBonus = { value = 3,  pointsRatio = 0 }
