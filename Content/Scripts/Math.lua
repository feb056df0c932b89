-- Small number helpers. The framework runs this file after "Utils".

function clamp(value, low, high)
  if value < low then return low end
  if value > high then return high end
  return value
end

function lerp(from, to, t)
  return from + (to - from) * t
end

-- The nearest whole number; halves go up.
function round(value)
  return math.floor(value + 0.5)
end
