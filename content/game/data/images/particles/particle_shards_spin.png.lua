-- A splinter of ice, 32 x 32: a pale, sharp shard with a bright edge, which effects spin as
-- they throw it.
return {
  width = 32,
  height = 32,
  draw = function(c)
    c:polygon({16, 2, 22, 14, 17, 30, 10, 15}, c:linear(16, 2, 16, 30, {240, 250, 255, 240}, {150, 200, 240, 150}))
    c:line(16, 3, 11, 15, 1.2, {255, 255, 255, 230})
  end,
}
