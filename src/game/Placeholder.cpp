// The game library; its classes arrive with the game's own code.
namespace skorvex {}
