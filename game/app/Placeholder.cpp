namespace starwake { int placeholder = 0; }
