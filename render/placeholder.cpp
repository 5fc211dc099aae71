// Placeholder translation unit until the first renderer source lands.
