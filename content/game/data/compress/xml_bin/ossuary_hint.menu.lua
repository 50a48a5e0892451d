-- The ossuary's note at the sealed arch, opened by its message trigger.
return kit("menu").noteMenu("ossuary_hint")
