-- Medals for the bonus pages of a chart: bronze, silver and gold, each for a page sung above its
-- percentage, with its points.
specialBonuses     = { numSpecialBonuses = 3 }
specialBonusValues = { 50, 70, 90 }
specialBonusScore  = { 5000, 10000, 20000 }
