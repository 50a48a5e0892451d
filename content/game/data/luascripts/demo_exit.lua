-- The crypt yard's exit: it leads on to the next adventure context and puts the player at
-- the yard's "from_crypt" entry point. Results: the next context index, the entry point.
function triggerTransition()
    return 11, "from_crypt"
end
