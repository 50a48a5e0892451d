-- The shots' sheets: every projectile image is four cells stacked top to bottom, one per
-- row of the weapon's projectile animation (1 normal shot, 2 acid, 3 clone, 4 the bounce
-- overlay drawn just below the shot). The image sources draw a sheet with M.image and the
-- animation sources describe the same cells with M.animation, so the two always agree.
-- A shot is drawn lying along +x (its flight direction), nose to the right.
local M = {}

-- Row colours over the base look: acid green, clone blue, the bounce overlay a warm glow.
M.rows = {
  { name = "normal" },
  { name = "acid", tint = { 120, 235, 70 } },
  { name = "clone", tint = { 110, 170, 255 } },
  { name = "bounce" },
}

local function mix(a, b, t)
  return { math.floor(a[1] + (b[1] - a[1]) * t), math.floor(a[2] + (b[2] - a[2]) * t),
           math.floor(a[3] + (b[3] - a[3]) * t), a[4] or 255 }
end

-- One shot of `look` in the cell whose top-left corner is (x, y), coloured `body`.
local shapes = {}

function shapes.bolt(c, x, y, w, h, body, edge)
  local cy = y + h / 2
  c:line(x + 1, cy, x + w - 5, cy, h * 0.3, body)
  c:polygon({ x + w - 6, y + 1, x + w - 1, cy, x + w - 6, y + h - 1 }, edge)
  c:polygon({ x, y + 1, x + 5, cy, x, y + h - 1 }, mix(body, { 255, 255, 255 }, 0.4))
end

function shapes.nail(c, x, y, w, h, body, edge)
  local cy = y + h / 2
  c:rect(x + 1, cy - h * 0.15, w - 4, h * 0.3, body)
  c:polygon({ x + w - 4, cy - h * 0.2, x + w - 1, cy, x + w - 4, cy + h * 0.2 }, edge)
  c:rect(x + 1, y + 1, 2, h - 2, edge)
end

function shapes.bullet(c, x, y, w, h, body, edge)
  local cy = y + h / 2
  c:line(x + 1, cy, x + w * 0.6, cy, h * 0.25, mix(body, { 255, 255, 255, 120 }, 0.5))
  c:circle(x + w - h / 2, cy, h * 0.4, c:radial(x + w - h / 2, cy, h * 0.4, { 255, 255, 230 }, body))
end

function shapes.ball(c, x, y, w, h, body, edge)
  local cx, cy, r = x + w / 2, y + h / 2, math.min(w, h) / 2 - 1
  c:circle(cx, cy, r, c:radial(cx - r * 0.3, cy - r * 0.3, r * 1.3, mix(body, { 255, 255, 255 }, 0.5), edge))
  c:ring(cx, cy, r, 1, { 20, 20, 20, 200 })
end

-- The bounce overlay: a soft oval glow under the shot.
local function glow(c, x, y, w, h)
  local cx, cy = x + w / 2, y + h / 2
  local r = math.min(w, h) / 2
  c:circle(cx, cy, r, c:radial(cx, cy, r, { 255, 205, 80, 200 }, { 255, 150, 40, 0 }))
  if w > h then
    c:circle(cx - w / 4, cy, r * 0.8, c:radial(cx - w / 4, cy, r * 0.8, { 255, 205, 80, 150 }, { 255, 150, 40, 0 }))
    c:circle(cx + w / 4, cy, r * 0.8, c:radial(cx + w / 4, cy, r * 0.8, { 255, 205, 80, 150 }, { 255, 150, 40, 0 }))
  end
end

-- look = { shape = "bolt" | "nail" | "bullet" | "ball", width = W, height = H,
--          body = { r, g, b }, edge = { r, g, b } }
function M.image(look)
  return {
    width = look.width,
    height = 4 * look.height,
    draw = function(c)
      for row = 1, 4 do
        local y = (row - 1) * look.height
        local info = M.rows[row]
        if info.name == "bounce" then
          glow(c, 0, y, look.width, look.height)
        else
          local body = info.tint and mix(look.body, info.tint, 0.6) or look.body
          local edge = info.tint and mix(look.edge, info.tint, 0.4) or look.edge
          shapes[look.shape](c, 0, y, look.width, look.height, body, edge)
        end
      end
    end,
  }
end

-- The projectile animation of a sheet: composition 0, one layer per row, each the row's
-- cell. Its layers draw nothing of their own (the weapon only reads their rectangles).
function M.animation(look)
  local layers = {}
  for row = 1, 4 do
    layers[row] = { name = M.rows[row].name, sourceX = 0, sourceY = (row - 1) * look.height,
                    width = look.width, height = look.height, keys = { { frame = 0 } } }
  end
  return {
    sources = {},
    compositions = {
      { loop = false, fps = 1, width = look.width, height = look.height, layers = layers },
    },
  }
end

-- The looks of the shots, shared by their images and animations.
M.looks = {
  crossbow = { shape = "bolt", width = 32, height = 8, body = { 150, 105, 60 }, edge = { 215, 215, 225 } },
  coilgun = { shape = "nail", width = 20, height = 6, body = { 165, 175, 190 }, edge = { 90, 200, 255 } },
  bullet = { shape = "bullet", width = 16, height = 6, body = { 230, 170, 60 }, edge = { 140, 90, 30 } },
  grenade = { shape = "ball", width = 14, height = 14, body = { 90, 110, 80 }, edge = { 40, 50, 35 } },
  grenadenail = { shape = "nail", width = 14, height = 5, body = { 120, 120, 125 }, edge = { 255, 140, 50 } },
}

return M
