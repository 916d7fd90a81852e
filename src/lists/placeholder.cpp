// Replaced by the list sources.
