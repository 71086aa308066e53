// Placeholder until the harness lands.
namespace test_support {
int placeholder() { return 0; }
}  // namespace test_support
