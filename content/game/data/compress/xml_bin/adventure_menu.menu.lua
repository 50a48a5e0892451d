-- The adventure's difficulty and its start (a saved adventure goes on where it was left).
return kit("menu").campaignMenu("NewAdventureGame", "title", "menu_adventure")
