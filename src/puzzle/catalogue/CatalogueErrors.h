#pragma once
#include <stdexcept>
#include <string>

// A level database (or level source) whose JSON does not have the record shape.
// The message names the member at fault, e.g. "Items[4].RotateCurves[1].rotationDir".
class CatalogueFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
