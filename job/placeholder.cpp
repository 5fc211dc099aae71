// Placeholder translation unit until the scan job lands.
