-- The crypt yard's hint, opened by its message trigger.
return kit("menu").noteMenu("demo_hint_crypt")
