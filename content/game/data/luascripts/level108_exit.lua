-- The gate of winter level 108: on to the next winter context, at its start.
function triggerTransition()
    return 109, "start"
end
