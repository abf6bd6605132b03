#include <iostream>

// The desktop program's entry; the start-up sequence grows here as the host is built.
int main() {
  std::cout << "Tessil host " << TESSIL_VERSION << '\n';
  return 0;
}
