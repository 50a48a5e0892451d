-- The gate of winter level 111: on to the next winter context, at its start.
function triggerTransition()
    return 112, "start"
end
