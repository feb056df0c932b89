-- The start-up the program runs when neither a player's "UserStartup" nor the
-- application's "AppStartup" script is there.

Startup = class()

-- The states that follow "Start": the menu, until it finishes itself.
function Startup:SetSequence()
  -- The splash is the only wait before the menu.
  system.AppStart:SetStartDelay(0)
  system.AppStart:AddAppState(system.Menu, "", -1)
end

function Startup:ConfigureApp()
  -- 0: at most 50 frames a second, 1: at most 25, 2: no limit.
  system.AppConfig:SetFPSLimitI(0)
end

-- The splash, in the player's language where there is one; a key or a click skips it
-- once it has been seen for a moment.
function Startup:ShowLogo()
  local logo = system.Logo
  logo:SetBackgroundColor{r = 24, g = 16, b = 12, a = 128}
  logo:SetSize{x = 256, y = 256}
  logo:SetPos{x = 2048, y = 2048}
  logo:SetShowTime(1.6)
  logo:SetFadeTime(0.3)
  logo:SetMinTime(0.4)
  logo:SetAllowCancel(true)
  logo:ShowStatic("Logos\\Splash", true)
end
