// Models placed on surfaces and on each other.
