// Placeholder so the library has a source until the run-time layer lands.
