-- The crypt's far door: on to the next adventure context, at its start.
function triggerTransition()
    return 12, "start"
end
