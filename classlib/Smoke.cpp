// Returns the constant 1 every time and takes no input.
int ClasslibSmoke() { return 1; }
