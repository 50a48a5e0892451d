-- The werewolf den: standing, torn, collapsing and rubble.
return kit("level_objects").image("werewolf_den")
