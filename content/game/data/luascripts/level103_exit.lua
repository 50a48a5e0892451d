-- The gate of winter level 103: on to the next winter context, at its start.
function triggerTransition()
    return 104, "start"
end
