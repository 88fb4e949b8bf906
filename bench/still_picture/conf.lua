function love.conf(t)
  t.window.width = tonumber(os.getenv("PICTURE_WIDTH") or "1136")
  t.window.height = tonumber(os.getenv("PICTURE_HEIGHT") or "640")
  t.window.vsync = 0
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
end
