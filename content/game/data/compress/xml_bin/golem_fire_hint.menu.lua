-- The ice golem's hall's hint by the entry, opened by its message trigger: only fire hurts it.
return kit("menu").noteMenu("golem_fire_hint")
