-- The churchyard's hint at the crypt gate, opened by its message trigger.
return kit("menu").noteMenu("yard_gate_hint")
