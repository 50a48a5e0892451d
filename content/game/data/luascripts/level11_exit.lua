-- The crypt's far door: up into the ruined chapel (context 12), at its "from_crypt" entry.
-- Results: the next context index, the entry point.
function triggerTransition()
    return 12, "from_crypt"
end
