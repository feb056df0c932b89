-- Helpers every script may use. The framework runs this file before any other.

-- Copies the fields of a class into an instance. Fields the instance has already stay,
-- unless overwrite is true: after a script is read again, its class brings the new
-- definitions of its methods to the live instance.
function mergef(instance, class, overwrite)
  for name, value in pairs(class) do
    if overwrite or instance[name] == nil then instance[name] = value end
  end
  return instance
end

-- A new class table whose instances find its methods, and whose reload merges them in.
function class()
  local made = {}
  made.__index = made
  made.mergef = mergef
  function made.new(self)
    return setmetatable({}, self)
  end
  return made
end
