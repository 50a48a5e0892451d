-- The keep's gate, open once the shadow of Lucas has fallen: out into the dawn (context 43,
-- the adventure's end), at its "from_keep" entry. Results: the next context index, the entry
-- point.
function triggerTransition()
    return 43, "from_keep"
end
