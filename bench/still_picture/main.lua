-- A still picture filling the window, drawn at 60 frames a second.
local picture
function love.load(args)
  -- Read from anywhere: love's own file functions see only its folders.
  local file = assert(io.open(args[1], "rb"))
  local bytes = file:read("*a")
  file:close()
  picture = love.graphics.newImage(love.image.newImageData(love.filesystem.newFileData(bytes, "picture.png")))
end
function love.draw()
  local w, h = love.graphics.getDimensions()
  love.graphics.draw(picture, 0, 0, 0, w / picture:getWidth(), h / picture:getHeight())
end
function love.run()
  if love.load then love.load(love.arg.parseGameArguments(arg), arg) end
  love.timer.step()
  local next = love.timer.getTime()
  return function()
    love.event.pump()
    for name, a in love.event.poll() do
      if name == "quit" then return a or 0 end
    end
    love.timer.step()
    love.graphics.origin()
    love.graphics.clear(0, 0, 0)
    love.draw()
    love.graphics.present()
    next = next + 1 / 60
    local wait = next - love.timer.getTime()
    if wait > 0 then love.timer.sleep(wait) else next = love.timer.getTime() end
  end
end
