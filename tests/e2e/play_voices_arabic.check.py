"""Level 3 won in Arabic after a wrong tap: the Arabic prompts."""
from voicecheck import check_voices

check_voices("ar", rebukes=1)
