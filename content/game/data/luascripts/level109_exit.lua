-- The gate of winter level 109: on to the next winter context, at its start.
function triggerTransition()
    return 110, "start"
end
