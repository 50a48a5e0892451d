-- The entity ids of the registry's factory, as level objects name them in their kind.
return {
  { id = 1, name = "entity" },
  { id = 2, name = "zombie" },
  { id = 3, name = "fortune" },
  { id = 4, name = "vorar" },
  { id = 5, name = "shadowlucas" },
  { id = 7, name = "entity_static" },
  { id = 8, name = "trigger" },
  { id = 12, name = "golem" },
  { id = 13, name = "snowtrail" },
  { id = 14, name = "icerat" },
}
