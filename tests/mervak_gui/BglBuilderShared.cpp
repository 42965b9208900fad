// The BGL and map file builders of the analyser tests.
#include "../analyser/BglBuilder.cpp"
