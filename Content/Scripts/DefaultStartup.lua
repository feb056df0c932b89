-- The start-up the program runs when neither a player's "UserStartup" nor the
-- application's "AppStartup" script is there.

Startup = class()

-- The states that follow "Start": the menu, until it finishes itself.
function Startup:SetSequence()
  system.AppStart:AddAppState(system.Menu, "", -1)
end

function Startup:ConfigureApp()
  -- 0: at most 50 frames a second, 1: at most 25, 2: no limit.
  system.AppConfig:SetFPSLimitI(0)
end
