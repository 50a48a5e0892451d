-- The ossuary's sealed arch: through to the threshold where the shadow of Lucas waits
-- (context 33, the scene without the HUD), at its "from_ossuary" entry. Results: the next
-- context index, the entry point.
function triggerTransition()
    return 33, "from_ossuary"
end
