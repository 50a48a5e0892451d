-- The gate of winter level 104: on to the next winter context, at its start.
function triggerTransition()
    return 105, "start"
end
