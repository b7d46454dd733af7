// The desktop links Debian's stb library; the browser build compiles the parts it reads
// PNG files with.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
