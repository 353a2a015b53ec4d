#pragma once
// A digest of the painters, the painting code and the fonts of this build (made at
// build time): the version under which painted pictures are kept between runs.
const char* PicturesVersion();
